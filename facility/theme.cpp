/*
 * Hands out one shared, read-only theme, built on first use.
 */
#include "facility/theme.h"

namespace tw {

const Theme& defaultTheme() {
  static const Theme theme;
  return theme;
}

}  // namespace tw
