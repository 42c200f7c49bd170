#include "platform/Pamiec.h"

#include <cstdlib>  // defines __GLIBC__ on the C library that has mallopt

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumo {

void UstawPrzydzialPamieci() {
#if defined(__GLIBC__)
  // A fixed threshold, so it does not rise to the size of the first large block freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace lumo
