/*
 * Holds the notice's single instance, created on first use.
 */
#include "ui/no_permission_notice.h"

PathMessageBox& PathMessageBox::Instance() {
  static PathMessageBox instance;
  return instance;
}
