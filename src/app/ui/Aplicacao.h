#pragma once

namespace orvik {

// The program entry: browser kit set-up, company name, single instance, home window, message loop.
int ExecutaOrvik(int argc, char** argv);

} // namespace orvik
