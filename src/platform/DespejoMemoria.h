#pragma once

namespace orvik {

// A crash must leave no image of the process's memory on disk: it holds the database and server
// passwords and the customers read so far. Sets the core-file limit to zero, hard limit included, so
// that the processes this one starts inherit it. Called first thing at start.
void DesativaDespejoMemoria();

} // namespace orvik
