#pragma once
// A run of the program cut off by a crash or a power cut, as a test makes one: the run goes on in a
// child process whose file calls (FaultyFileCalls) end it with SIGKILL right after a chosen one.
// The parent then sees on the disk exactly what such a crash leaves, and goes on as the next run.
//
//     const int calls = CountFileCalls([&] { dialog.OnGenerate(); });
//     for (int k = 1; k <= calls; ++k) {
//         ... the folder as before the run ...
//         ASSERT_TRUE(RunKilledAfter(k, [&] { dialog.OnGenerate(); }));
//         ... the next run settles what it left ...
//     }

#include <functional>

// The file calls a whole run makes, counted in a child process (the parent is not changed by it).
int CountFileCalls(const std::function<void()>& run);
// Runs `run` in a child process that dies right after its killAfter-th file call; true when it
// died there, false when it ended before.
bool RunKilledAfter(int killAfter, const std::function<void()>& run);
