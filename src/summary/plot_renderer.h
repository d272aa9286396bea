#pragma once

#include <cstddef>
#include <vector>

struct SternVolmerPlot;

// Turns a laid-out plot into the bytes of a PNG image. The program paints with Qt; the
// tests of the command pass a fake.
class PlotRenderer {
 public:
  virtual ~PlotRenderer() = default;
  // Empty when no image could be made.
  virtual std::vector<std::byte> RenderPng(const SternVolmerPlot& plot) = 0;
};
