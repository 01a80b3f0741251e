#pragma once

namespace KestroEngine {

// Makes the running engine decide renderer visibility and render its cameras once a frame
// (FrameStage::Render); called when a camera is enabled, so an engine without cameras has no such pass.
void InstallCameraRendering();

// Renders the enabled cameras that want a frame render, in depth order (ties: the order they were enabled).
void RenderCamerasOfFrame();

}  // namespace KestroEngine
