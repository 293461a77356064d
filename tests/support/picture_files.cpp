#include "tests/support/picture_files.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace testsupport {
namespace {

void be32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8)
    out.push_back(static_cast<char>((v >> s) & 0xff));
}

// One chunk with its real CRC; `claimed` (when set) is the length written, whatever follows.
void chunk(std::string& out, const char* type, const std::string& data, uint32_t claimed = 0) {
  be32(out, claimed ? claimed : static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                        static_cast<uInt>(body.size()))));
}

std::string header(int w, int h) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  be32(ihdr, static_cast<uint32_t>(w));
  be32(ihdr, static_cast<uint32_t>(h));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
  chunk(out, "IHDR", ihdr);
  return out;
}

void appendPng(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

}  // namespace

uint8_t testPixel(int x, int y, int channel) {
  const int v[4] = {x, y, x ^ y, 255};
  return static_cast<uint8_t>(v[channel] & 0xff);
}

std::string pngFile(int w, int h, PngKind kind, bool interlaced) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("cannot write the test PNG");
  png_set_write_fn(png, &out, appendPng, nullptr);
  const int type = kind == PngKind::Rgba      ? PNG_COLOR_TYPE_RGBA
                   : kind == PngKind::Rgb     ? PNG_COLOR_TYPE_RGB
                   : kind == PngKind::Gray    ? PNG_COLOR_TYPE_GRAY
                   : kind == PngKind::Palette ? PNG_COLOR_TYPE_PALETTE
                                              : PNG_COLOR_TYPE_GRAY_ALPHA;
  const int depth = kind == PngKind::GrayAlpha16 ? 16 : kind == PngKind::Palette ? 2 : 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  if (kind == PngKind::Palette) png_set_PLTE(png, info, palette, 4);
  png_write_info(png, info);
  const int channels = kind == PngKind::Rgba   ? 4
                       : kind == PngKind::Rgb  ? 3
                       : kind == PngKind::Gray ? 1
                                               : 2;
  std::vector<std::vector<uint8_t>> rows(static_cast<std::size_t>(h));
  std::vector<png_bytep> pointers;
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t>& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < w; ++x) {
      if (kind == PngKind::Palette) {
        row.push_back(static_cast<uint8_t>((x + y) % 4));
      } else if (kind == PngKind::GrayAlpha16) {
        row.insert(row.end(), {testPixel(x, y, 0), 0, 255, 255});
      } else {
        for (int c = 0; c < channels; ++c)
          row.push_back(testPixel(x, y, c));
      }
    }
    if (kind == PngKind::Palette) {  // 2 bits a pixel, four to a byte
      std::vector<uint8_t> packed((row.size() + 3) / 4, 0);
      for (std::size_t i = 0; i < row.size(); ++i)
        packed[i / 4] = static_cast<uint8_t>(packed[i / 4] | (row[i] << (6 - 2 * (i % 4))));
      row = packed;
    }
    pointers.push_back(row.data());
  }
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string jpegFile(int w, int h, JpegKind kind, bool gray) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = gray ? 1 : 3;
  c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  if (kind == JpegKind::Progressive) jpeg_simple_progression(&c);
  // One scan for the DC of every component, then one per AC coefficient and component: a legal
  // progression of 1 + 63 scans a component.
  std::vector<jpeg_scan_info> script;
  if (kind == JpegKind::ScanPerCoefficient) {
    script.push_back({c.num_components, {0, 1, 2, 3}, 0, 0, 0, 0});
    for (int comp = 0; comp < c.num_components; ++comp)
      for (int k = 1; k <= 63; ++k)
        script.push_back({1, {comp, 0, 0, 0}, k, k, 0, 0});
    c.scan_info = script.data();
    c.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(static_cast<std::size_t>(w) *
                           static_cast<std::size_t>(c.input_components));
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < w; ++x)
      for (int ch = 0; ch < c.input_components; ++ch)
        row[static_cast<std::size_t>(x * c.input_components + ch)] = testPixel(x, y, ch);
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return out;
}

std::string pngZeroBomb(int w, int h, std::size_t rawBytes) {
  // Two blocks of a MiB of zeros, each ended by a sync flush; the second refers only to zeros
  // before it, so copies of it make a valid stream of as many more MiB.
  constexpr std::size_t kMiB = 1 << 20;
  std::vector<unsigned char> zeros(kMiB, 0);
  std::vector<unsigned char> buf(kMiB);
  z_stream z{};
  deflateInit(&z, 9);
  std::string first, repeat;
  for (std::string* block : {&first, &repeat}) {
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(kMiB);
    do {
      z.next_out = buf.data();
      z.avail_out = static_cast<uInt>(buf.size());
      deflate(&z, Z_SYNC_FLUSH);
      block->append(reinterpret_cast<char*>(buf.data()), buf.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  std::string idat = first;
  for (std::size_t have = 2 * kMiB; have < rawBytes; have += kMiB)
    idat += repeat;
  std::string out = header(w, h);
  chunk(out, "IDAT", idat);
  chunk(out, "IEND", "");
  return out;
}

std::string pngHugeChunks() {
  std::string out = header(64, 64);
  chunk(out, "tEXt", std::string("Comment\0", 8) + std::string(40, 'x'), 0x7ffffff0u);
  chunk(out, "IDAT", std::string(40, '\0'), 0x7fffffffu);
  return out;
}

std::string radianceLoop() {
  std::string out = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1024 +X 1024\n";
  for (int i = 0; i < 64; ++i)
    out += std::string("\x02\x02\x04\x00", 4);
  return out;
}

}  // namespace testsupport
