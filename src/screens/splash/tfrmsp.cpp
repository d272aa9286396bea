#include "screens/splash/tfrmsp.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "qtshell/accessibility.h"
#include "qtshell/form_controls.h"
#include "qtshell/logo.h"

TFRMSP::TFRMSP(SharedFlags& flags, Navigation& navigation, std::string firstArgument)
    : ScreenWindow(QStringLiteral("Velqora Limited - Kalvirotexen Quenching Experiment"),
                   navigation, Background::White),
      Image1(MakeControl<QLabel>(this, "Image1", 120, 40, 384, 256)),
      Label1(MakeControl<QLabel>(
          this, "Label1", 200, 352, 236, 40,
          QStringLiteral("Velqora Limited\nKalvirotexen Quenching Experiment\nVersion ") +
              QStringLiteral(KX_VERSION))),
      Label2(MakeControl<QLabel>(this, "Label2", 70, 450, 45, 14, QStringLiteral("Loading :"))),
      ProgressBar1(MakeControl<QProgressBar>(this, "ProgressBar1", 120, 446, 384, 20)),
      Label3(MakeControl<QLabel>(this, "Label3", 168, 512, 300, 34,
                                 QStringLiteral("Kalvirotexen Experiment"))),
      Timer1(new QTimer(this)),
      m_logic(flags, navigation, std::move(firstArgument)) {
  setObjectName(QStringLiteral("FRMSP"));
  Image1->setPixmap(PaintMakerLogo());
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  QFont big = font();
  big.setPixelSize(27);
  Label3->setFont(big);
  SetTextColour(Label3, Qt::blue);

  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFRMSP::Timer1Timer);

  // The creation step; the timer is stopped first, then started by the view.
  Timer1->stop();
  Apply(m_logic.Create());
}

void TFRMSP::Timer1Timer() {
  Timer1->stop();
  const SplashView view = m_logic.Tick();
  Apply(view);
  if (view.firstScreenDue) m_logic.OpenFirstScreen();
}

void TFRMSP::Apply(const SplashView& view) {
  for (const auto& [control, text] : view.accessible)
    SetAccessibleText(
        control == SplashControl::MakerLogo ? static_cast<QWidget*>(Image1) : ProgressBar1, text);
  ProgressBar1->setValue(view.progress);
  // Painted now: the bar skips repainting a change smaller than one chunk of its style,
  // which would show only every second step, and the last one must be on screen before
  // the first working screen takes the splash screen's place.
  ProgressBar1->repaint();
  if (view.timerRunning)
    Timer1->start();
  else
    Timer1->stop();
}
