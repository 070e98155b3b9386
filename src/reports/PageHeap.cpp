#include "PageHeap.h"

#include <cstdlib> // defines __GLIBC__ where glibc is the C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

void keepHeapBetweenPages()
{
#ifdef __GLIBC__
    // The PDF and print engines grow and free their compression buffers for every page, each
    // larger than glibc's limit for mapping a block apart. By default every such block is mapped,
    // zero-filled page by page and unmapped again, and the heap top is trimmed after frees: most
    // of a report's time. Here no block is mapped apart and freed memory is kept for the next
    // page (given back only past 256 MiB free). Set per process, not per report, since it holds
    // for every thread; peak memory stays as it was, as a page reuses what the last one freed.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

void giveFreedHeapBack()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
