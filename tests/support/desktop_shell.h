#pragma once

// Under Wine the desktop shell (explorer.exe) starts with the first window
// of the session and offers its shell windows object a moment later: waits
// up to 20 s for that object. True once it answers. Needs COM.
bool WaitForDesktopShell();
