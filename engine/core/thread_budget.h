// How many more threads the platform can start right now without the caller waiting on another
// thread to start them. The desktop starts threads at will; a browser page has a fixed pool of
// workers that only its main thread hands out (none at all on a page without shared memory), and
// a thread started from anywhere else could wait for ever. Work that can be split (the
// navigation bake) asks first and does the rest itself.
#pragma once

namespace engine {

int spareThreads();

}  // namespace engine
