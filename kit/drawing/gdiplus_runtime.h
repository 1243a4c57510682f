#pragma once

namespace kit {

// Starts GDI+ once for the process; true when it runs. Every process-wide
// cache of GDI+ objects calls this before creating itself, so GDI+ outlives
// those caches at exit.
bool EnsureGdiplus();

}  // namespace kit
