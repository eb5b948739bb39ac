#pragma once

#include <string>
#include <vector>

#include "util/IFLogger.h"

// A log sink that records each call as "level name text" ("log" for the general entry).
class RecordingSink : public IFLogger {
  public:
    void log(const std::string&, const std::string&, const std::string&) override {
        calls.push_back("log");
    }
    void debug(const std::string& t, const std::string& n) override {
        calls.push_back("debug " + n + " " + t);
    }
    void info(const std::string& t, const std::string& n) override {
        calls.push_back("info " + n + " " + t);
    }
    void warning(const std::string& t, const std::string& n) override {
        calls.push_back("warning " + n + " " + t);
    }
    void error(const std::string& t, const std::string& n) override {
        calls.push_back("error " + n + " " + t);
    }
    std::vector<std::string> calls;
};
