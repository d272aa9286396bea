// The splash screen's logic for JavaScript.

#include <emscripten/bind.h>

#include "screens/splash/splash_logic.h"
#include "web/js_value.h"

// The splash screen's progress, whether its timer runs, and whether the first screen is due to
// open.
val ToJs(const SplashView& v) {
  return JsObject()
      .KX_FIELD(progress)
      .KX_FIELD(timerRunning)
      .KX_FIELD(firstScreenDue)
      .KX_FIELD(accessible);
}

EMSCRIPTEN_BINDINGS(kx_splash) {
  using namespace emscripten;
  // Bound without a constructor, like the other logics. The page reaches it through the program's
  // splash().
  class_<SplashLogic>("SplashLogic")
      .KX_OPERATION(SplashLogic, Create)
      .KX_OPERATION(SplashLogic, Tick)
      .KX_OPERATION(SplashLogic, OpenFirstScreen)
      .KX_OPERATION(SplashLogic, SplashTicks);
  // MakerLogo 0, Loading 1.
  RegisterEnum("SplashControl", {"MakerLogo", "Loading"});
}
