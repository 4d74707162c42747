/*
 * Swaps a stream's buffer for its own until destruction.
 */
#include "support/CaptureStream.h"

// The swap needs buffer already built, hence its declaration before previous.
CaptureStream::CaptureStream(std::ostream& captured) : stream{captured}, previous{captured.rdbuf(buffer.rdbuf())} {}

CaptureStream::~CaptureStream()
{
    stream.rdbuf(previous);
}
