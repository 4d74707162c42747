#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Collects what the game writes to std::cout (or std::cerr) while it lives.
class CaptureStream {
public:
    explicit CaptureStream(std::ostream& captured = std::cout);
    ~CaptureStream();
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    std::string text() const { return buffer.str(); }

private:
    std::ostream& stream;
    std::stringstream buffer;
    std::streambuf* previous;
};
