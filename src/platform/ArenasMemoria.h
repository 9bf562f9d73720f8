#pragma once

namespace orvik {

// The search's lists are built on worker threads and let go on the screen's. With an arena per thread the
// C library keeps each thread's freed blocks apart, and the peak of the searches at 30,000 products rose
// from 240 to 300-360 MB (260-270 MB with two arenas). One arena keeps it at 240 MB; the preparation of a
// customer's lists, where two threads allocate at once, measured no slower. Called first thing at start.
void LimitaArenasMemoria();

} // namespace orvik
