#pragma once
// Which web addresses the program downloads from: https, or plain http to this computer only
// (a test server), decided on the host the address really names. An address with a user name
// or password is refused (it can hide the host: http://127.0.0.1:80@example.org/).

#include <string>
#include <string_view>

#include "platform/result.h"

namespace zw {

// Whether `url` may be fetched; if not, the German reason.
Status checkAddress(std::string_view url);

}  // namespace zw
