#pragma once
#include <gtest/gtest.h>
#include <windows.h>

// Expects the calendar fields of a time, to the second.
inline void ExpectTime(const SYSTEMTIME& st, int y, int mo, int d, int h, int mi, int s) {
  EXPECT_EQ(st.wYear, y);
  EXPECT_EQ(st.wMonth, mo);
  EXPECT_EQ(st.wDay, d);
  EXPECT_EQ(st.wHour, h);
  EXPECT_EQ(st.wMinute, mi);
  EXPECT_EQ(st.wSecond, s);
}
