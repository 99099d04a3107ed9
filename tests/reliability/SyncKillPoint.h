#pragma once

namespace kestrin::test {

// The program counts every fsync and fdatasync it makes (the store's commits and checkpoints,
// saved files) and can stop dead, with SIGKILL, right after the n-th: the moments at which a
// crash is hardest on the store. n = 0 never stops.
void KillAfterSync(long n);
long SyncsSoFar();

} // namespace kestrin::test
