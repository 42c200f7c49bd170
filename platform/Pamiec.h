#pragma once
// The heap of a run that lasts for hours. A state file's load or save builds blocks of some
// megabytes and frees them again; left to itself the C library soon serves such blocks from the
// main heap, where each leaves holes that the run's small allocations then pin, so resident
// memory grows with every load. Large blocks are kept apart from the heap instead, and go back to
// the system when freed.

namespace lumo {

void UstawPrzydzialPamieci();

}  // namespace lumo
