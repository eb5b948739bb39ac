#pragma once

#include <string>

// How a video ad ended; reported once to whoever asked for it.
struct VideoAdResult {
    static inline const std::string FINISHED = "finished";
    static inline const std::string CANCELED = "canceled";
    static inline const std::string FAILED = "failed";
    static inline const std::string TIMEOUT = "timeout";
};
