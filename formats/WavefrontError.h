#pragma once

#include "platform/text/Errors.h"

namespace formats {

// A Wavefront file that cannot be read; the message names the line and the fault.
class WavefrontError : public platform::Error {
public:
    using Error::Error;
};

}  // namespace formats
