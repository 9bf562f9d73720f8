#pragma once

namespace orvik {

// The search's lists are built on worker threads and let go on the screen's. With an arena of its own per
// thread the C library keeps each thread's freed blocks apart, and the peak of the searches grew by about
// half (355 against 240 MB at 30,000 products). Two arenas keep that growth away and still let the screen
// and one worker allocate without waiting on each other. Called first thing at start.
void LimitaArenasMemoria();

} // namespace orvik
