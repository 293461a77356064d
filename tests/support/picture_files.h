// Picture files written for tests: real PNG and JPEG encodings (through libpng and libjpeg), and
// the hostile shapes a feed may send (a compression bomb, chunks that claim gigabytes, a file of
// endless progressive scans, formats the engine does not decode).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

enum class PngKind { Rgba, Rgb, Gray, Palette, GrayAlpha16 };

// A w x h PNG whose pixel (x, y) is (x, y, x ^ y, 255) in its own colour type (palette: 4 colours).
std::string pngFile(int w, int h, PngKind kind = PngKind::Rgba, bool interlaced = false);
enum class JpegKind { Baseline, Progressive, ScanPerCoefficient };

// A w x h JPEG at quality 90 of the same pixels (colour channels only, or the first as grey).
std::string jpegFile(int w, int h, JpegKind kind = JpegKind::Baseline, bool gray = false);

// A PNG that says w x h RGBA and then holds an IDAT of zeros inflating to about `rawBytes`
// (compressed about 1000:1), far past what its rows need.
std::string pngZeroBomb(int w, int h, std::size_t rawBytes);
// A small PNG whose chunks claim about 2 GiB each (a text chunk and the image data).
std::string pngHugeChunks();
// The Radiance file whose cut-short run-length scanline loops stb_image 2.27 for good.
std::string radianceLoop();

// Pixel (x, y) of pngFile and jpegFile before encoding.
uint8_t testPixel(int x, int y, int channel);

}  // namespace testsupport
