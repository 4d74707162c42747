// Writes the HUD text test's pictures anew from what the HUD draws now, into tests/effects/data
// (run from the repository root, with a display: scripts/record-hud-text.sh).
#include "HudTextCases.h"
#include "support/GlContext.h"

#include <iostream>

int main()
{
    requireGlContext();
    for (const std::string& name : hudText::cases()) {
        hudText::save(hudText::draw(name), hudText::recorded(name));
        std::cout << "Recorded " << hudText::recorded(name).string() << "\n";
    }
}
