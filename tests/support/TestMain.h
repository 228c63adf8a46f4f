#pragma once

namespace testsupport {
// Called by each test binary's main before the tests run.
void pinEnvironment();
} // namespace testsupport
