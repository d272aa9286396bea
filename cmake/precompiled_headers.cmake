# Precompiled headers for the targets whose files all parse the same large headers: every
# file parses the standard library's, the widgets Qt's, the tests GoogleTest's (and the widget
# tests Qt's as well).
# Parsing those once per target instead of once per file roughly halves a clean build, which
# is what CI does on every run. Off by default: ccache compiles a file that uses a
# precompiled header without its cache, so incremental work is quicker without them.
option(KX_PRECOMPILED_HEADERS "Precompile the Qt and GoogleTest headers (quicker clean builds)" OFF)

set(KX_PCH_STANDARD <algorithm> <array> <cmath> <cstdint> <cstdio> <filesystem> <fstream>
    <functional> <limits> <map> <memory> <optional> <ostream> <random> <sstream> <string>
    <string_view> <utility> <vector>)
set(KX_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QFrame> <QGroupBox> <QImage> <QKeyEvent>
    <QLabel> <QLineEdit> <QPainter> <QPushButton> <QRadioButton> <QTimer> <QToolButton> <QWidget>)

# kx_precompile_headers(<target> [QT] [QTEST] [GTEST]): precompiles the standard headers and,
# as asked, Qt's widget headers, QtTest's and GoogleTest's for one target, when the option
# is on.
function(kx_precompile_headers target)
  if(NOT KX_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;QTEST;GTEST" "" "")
  set(headers ${KX_PCH_STANDARD})
  if(arg_QT)
    list(APPEND headers ${KX_PCH_QT})
  endif()
  if(arg_QTEST)
    list(APPEND headers <QTest>)
  endif()
  if(arg_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Extra compile options for the test executables only, for example "-O0;-g0" where a quick
# build matters more than stepping through a test in a debugger. The code under test keeps
# the build type's options.
set(KX_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options for the test executables")
