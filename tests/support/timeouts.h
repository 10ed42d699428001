#pragma once

// How long a test waits for the stand-in tool to get through a listing or a run: long
// enough for a sanitizer build on a busy machine. No speed is measured by it.
constexpr int runTimeout = 60000;
