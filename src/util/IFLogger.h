#pragma once

#include <string>

// An optional sink that receives every line an object writes, after the line itself.
class IFLogger {
  public:
    virtual ~IFLogger() = default;
    virtual void log(const std::string& a, const std::string& b, const std::string& c = "") = 0;
    virtual void debug(const std::string& text, const std::string& name = "") = 0;
    virtual void info(const std::string& text, const std::string& name = "") = 0;
    virtual void warning(const std::string& text, const std::string& name = "") = 0;
    virtual void error(const std::string& text, const std::string& name = "") = 0;
};
