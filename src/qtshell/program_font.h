#pragma once

class QApplication;

// Every window uses Tahoma at 8 points. Debian's fonts-wine ships a Tahoma-compatible
// face; it is registered when installed, otherwise a plain sans face stands in.
void ApplyProgramFont(QApplication& application);
