// Windows tells whether a screen reader runs through one system parameter.
#include <windows.h>

#include "devices/desktop/screenreader.h"

bool ScreenReaderRunning() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}
