#pragma once

namespace kivrana {

// The page's canvas. Its drawing buffer follows its CSS size times the device's pixel ratio, capped
// (QualitySettings::maxPixelRatio); the page hears of every frame drawn (its loading screen, its
// tests).
namespace WebCanvas {

// Resizes the drawing buffer when its size is not the wanted one; its size in pixels.
void Fit(float maxPixelRatio, int* width, int* height);
void FrameDrawn();

} // namespace WebCanvas
} // namespace kivrana
