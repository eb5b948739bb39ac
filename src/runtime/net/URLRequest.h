#pragma once

#include <string>

#include "runtime/net/URLVariables.h"

namespace rt {

struct URLRequestMethod {
    static inline const std::string GET = "GET";
    static inline const std::string POST = "POST";
};

// What a URLLoader sends. With GET the variables are appended to the URL's query; with POST
// they are the form body, and a POST without variables goes out with an empty body (its
// values may stand in the URL's query).
struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(std::string url) : url(std::move(url)) {}

    std::string url;
    std::string method = URLRequestMethod::GET;
    URLVariables data;
    std::string contentType = "application/x-www-form-urlencoded";
};

}  // namespace rt
