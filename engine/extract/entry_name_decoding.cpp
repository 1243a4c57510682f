/*
 * Converts a stored entry name to UTF-16, supplying the system's ANSI code page conversion.
 */
#include "engine/extract/entry_name_decoding.h"

#include <windows.h>

#include "win/ansi_text.h"
#include "zip/stored_name_decoding.h"

bool DecodeEntryName(const std::string& stored, bool isUtf8, std::wstring& decoded) {
  return DecodeStoredName(stored, isUtf8, win::WideFromAnsi, decoded);
}
