/* Writes a plain cartridge image as a Super Magic Drive file, for the end-to-end test:
 *   to_smd PLAIN SMD
 * A 512-byte header (the block count, AA BB 06 at bytes 8-10), then each 16 KB block's
 * odd-addressed bytes followed by its even-addressed bytes; the image is padded with zeros to
 * whole blocks. Exit codes: 0 written, 1 usage, 2 cannot read, 3 cannot write. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kBlock = 16384, kHeader = 512 };

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  FILE* in = fopen(argv[1], "rb");
  if (in == NULL) return 2;
  fseek(in, 0, SEEK_END);
  const long size = ftell(in);
  rewind(in);
  const long blocks = (size + kBlock - 1) / kBlock;
  unsigned char* plain = calloc((size_t)blocks * kBlock, 1);
  unsigned char* smd = calloc((size_t)blocks * kBlock + kHeader, 1);
  if (plain == NULL || smd == NULL || fread(plain, 1, (size_t)size, in) != (size_t)size) return 2;
  fclose(in);
  smd[0] = blocks < 255 ? (unsigned char)blocks : 0;
  smd[8] = 0xAA;
  smd[9] = 0xBB;
  smd[10] = 0x06;
  for (long b = 0; b < blocks; ++b) {
    const unsigned char* from = plain + b * kBlock;
    unsigned char* to = smd + kHeader + b * kBlock;
    for (int i = 0; i < kBlock / 2; ++i) {
      to[i] = from[2 * i + 1];
      to[kBlock / 2 + i] = from[2 * i];
    }
  }
  FILE* out = fopen(argv[2], "wb");
  if (out == NULL) return 3;
  const size_t length = (size_t)blocks * kBlock + kHeader;
  const int written = fwrite(smd, 1, length, out) == length;
  free(plain);
  free(smd);
  return fclose(out) == 0 && written ? 0 : 3;
}
