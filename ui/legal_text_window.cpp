/*
 * Creates each legal text window on first use, one per process.
 */
#include "ui/legal_text_window.h"

eulaTxt& eulaTxt::Instance() {
  static eulaTxt instance;
  return instance;
}

privacypolicyTxt& privacypolicyTxt::Instance() {
  static privacypolicyTxt instance;
  return instance;
}
