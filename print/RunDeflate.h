// A zlib stream for data made mostly of runs of one byte, such as a picture's rows stored as
// differences from the row above. The only matches sought are runs (the previous byte repeated,
// distance 1); each band of the data gets Huffman codes fitted to it, and a band that would not
// shrink is stored as it is. On such data the stream is as small as a general encoder's fastest
// level makes it, for a fraction of the work: a run costs a few vector compares per 16 bytes,
// and its share of the Adler-32 checksum is computed at once.
#pragma once

#include <cstddef>

namespace orvex {

// The most bytes the stream of Size bytes of data can take, plus the few bytes past its end that
// the writer may touch: the size to give ZlibRuns.
std::size_t ZlibRunsBound(std::size_t Size);

// Writes the zlib stream (header, deflate blocks, Adler-32) of Data into Out, which has room for
// ZlibRunsBound(Size) bytes; returns the stream's length. Out is written only up to that length
// and a few bytes beyond it.
std::size_t ZlibRuns(const unsigned char* Data, std::size_t Size, unsigned char* Out);

}  // namespace orvex
