#pragma once

// Runs the event loop for a while so that it goes idle (QTest::qWait polls and never blocks, so idle-time
// work would not run under it).
void RunEventLoopFor(int ms);
