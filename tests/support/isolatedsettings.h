#pragma once

// Every test program keeps tamberly's settings in a scratch directory of its own, made when
// its application object is and removed when the program ends, so that no test reads or
// writes the user's. Linked into each test program; reset() empties the directory, for
// tests that must start from no stored settings.
namespace IsolatedSettings {
void reset();
}
