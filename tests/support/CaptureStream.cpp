#include "support/CaptureStream.h"

CaptureStream::CaptureStream(std::ostream& stream) : stream{stream}, previous{stream.rdbuf(buffer.rdbuf())} {}

CaptureStream::~CaptureStream()
{
    stream.rdbuf(previous);
}
