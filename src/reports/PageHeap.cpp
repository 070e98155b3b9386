#include "PageHeap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void keepHeapBetweenPages()
{
#ifdef __GLIBC__
    // The PDF and print engines grow and free their compression buffers for every page. By
    // default glibc maps large blocks apart and unmaps them when freed, and trims the heap top
    // after each free: every page then costs system calls and fresh zeroed pages, most of a
    // report's time. Set per process, not per report, since the setting holds for every thread.
    // Peak memory stays as it was: a page reuses what the last one freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}
