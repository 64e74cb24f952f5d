// Names of the graphics calls, for test messages and counters.

#include "platform/gfx/Calls.h"

namespace gfx {

// The name indexes a table in enum order, so a new Call needs its name at the same position.
const char* CallName(Call call) {
  static const char* const kNames[] = {
      "EnumerateDrivers", "CreateDirectDraw", "QueryDirect3D", "GetCaps", "GetDeviceIdentifier",
      "EnumDisplayModes", "GetDisplayMode", "SetCooperativeLevel", "SetDisplayMode",
      "RestoreDisplayMode", "TestCooperativeLevel", "RestoreAllSurfaces", "WaitForVerticalBlank",
      "CreateSurface", "CreateClipper", "ClipperSetWindow", "SetClipper", "EnumDevices",
      "EnumZBufferFormats", "CreateDevice", "GetSurfaceDesc", "Lock", "Unlock", "LoadPixels",
      "Blt", "Flip", "GetAttachedSurface", "AddAttachedSurface", "IsLost", "Restore", "GetDeviceCaps",
      "EnumTextureFormats", "SetRenderTarget", "SetViewport", "GetViewport", "Clear", "BeginScene",
      "EndScene", "SetTransform", "SetRenderState", "SetTextureStageState", "SetTexture",
      "SetMaterial", "SetLight", "LightEnable", "DrawIndexedPrimitive"};
  // Catches a count mismatch between table and enum, but not names out of order.
  static_assert(sizeof kNames / sizeof kNames[0] == kCallCount, "one name a call");
  const auto index = static_cast<uint32_t>(call);
  // Values at or past kCount, including kCount itself, give "?".
  return index < kCallCount ? kNames[index] : "?";
}

}  // namespace gfx
