// testing.h: for test hosts only (the unit tests, the benchmarks, the fuzzer); nothing in app/ or
// game/ includes it. Puts the platform's modules back to their program-start state between
// tests, and lets a test choose or see state that the programs never read. Each function lives
// in the file of the module it reaches.
#pragma once

#include "platform/layer.h"

// Declared only, so that the modules that define these functions can include this header without
// a cycle: random.h and screen.h give the whole types.
struct Image;
struct RandomGenerator;

// Back to program-start state.
void reset_screen_for_tests();        // no screen and no images
void reset_runtime_for_tests();       // no request, no pause, no handlers
void reset_run_requests_for_tests();  // the same, but the error handler kept
void reset_presentation_for_tests();  // no pictures, automatic presentation on
void reset_frame_pace_for_tests();    // unpaced, with a fresh schedule

// Puts `generator` in place of the program's own for seed_random and random_unit (nullptr: the
// program's own again). Call while no game thread runs.
void use_random_generator(RandomGenerator* generator);

// The image a handle names, or nullptr.
const Image* find_image(ImageHandle handle);

// The text grid's background colour.
Pixel background_colour();
