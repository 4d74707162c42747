#pragma once

#include "messaging/UID.h"

// The one source of identifiers: 0, 1, 2, ... never reused.
class UIDFactory {
public:
    UID generate() { return UID{counter++}; }

private:
    std::int32_t counter = 0;
};
