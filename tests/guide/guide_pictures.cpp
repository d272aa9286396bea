// The scripted session behind the guide's pictures: a supervisor creates a session, and a
// student prepares the stock and a sample, records a prompt and a decay with the guide's
// settings, analyses the decay and exports the report. At each moment the guide describes,
// the screen shown is grabbed as it is, with its caption above it.

#include "guide/guide_pictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <fstream>
#include <map>
#include <string>

#include "app/program.h"
#include "end_to_end/lab_session.h"
#include "guide/guide_figures.h"
#include "qtshell/screen_window.h"
#include "screens/decay_analysis/tfrmda.h"
#include "screens/photon_counter/tfrmtc.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/stock_solution/tfrmms.h"
#include "support/temp_work_dir.h"

namespace {

std::filesystem::path g_pictureFolder;
std::filesystem::path g_figuresPage;
std::filesystem::path g_reportCopy;

// The window as the guide shows it: the client area the program draws, under a plain bar
// with the window's caption, since a student tells the screens apart by it.
QImage Picture(ScreenWindow& screen) {
  QApplication::processEvents();
  const QPixmap client = screen.grab();
  constexpr int kFrame = 2;
  constexpr int kCaptionBar = 24;
  QImage picture(client.width() + 2 * kFrame, client.height() + kCaptionBar + kFrame,
                 QImage::Format_RGB32);
  picture.fill(QColor(0x3c, 0x4a, 0x5a));
  QPainter painter(&picture);
  painter.drawPixmap(kFrame, kCaptionBar, client);
  QFont caption = screen.font();
  caption.setBold(true);
  painter.setFont(caption);
  painter.setPen(Qt::white);
  painter.drawText(QRect(8, 0, picture.width() - 16, kCaptionBar), Qt::AlignVCenter | Qt::AlignLeft,
                   screen.windowTitle());
  return picture;
}

class Pictures {
 public:
  // Grabs `screen` as images/<name>.png; a name is taken once.
  void Take(ScreenWindow& screen, const std::string& name) {
    ASSERT_TRUE(screen.isVisible()) << name << ": the screen is not the one shown";
    ASSERT_TRUE(m_taken.emplace(name, true).second) << name << " taken twice";
    const std::filesystem::path file = g_pictureFolder / (name + ".png");
    ASSERT_TRUE(Picture(screen).save(QString::fromStdString(file.string()), "PNG"))
        << "cannot write " << file;
  }
  std::size_t Count() const { return m_taken.size(); }

 private:
  std::map<std::string, bool> m_taken;
};

ScreenWindow& Shown(Program& program) {
  for (const ScreenId id :
       {kSessionControlScreen, kStockSolutionScreen, kPhotonCounterScreen, kSupervisorScreen,
        kDecayAnalysisScreen, kExportScreen, kSamplePreparationScreen})
    if (program.Screen(id).isVisible()) return program.Screen(id);
  return program.Screen(kSplashScreen);
}

// The recordings stop at 10,000 counts in the peak channel, as the guide advises; a decay
// with the guide's settings gets there within a minute (600 ticks).
constexpr RecordingGoal kGuideGoal{0, 10000, 600};

TEST(GuidePictures, FromAStudentsSessionWithTheGuidesSettings) {
  std::filesystem::create_directories(g_pictureFolder);
  TempWorkDir dir;
  Pictures pictures;
  {
    LabSession supervisor(dir.Path(), "s", 20240801);
    supervisor.CreateSession("ANNA", "Quench-42", "Anna Berg", 1);
    ASSERT_FALSE(HasFailure());
    pictures.Take(supervisor.Instance().Screen(kSupervisorScreen), "supervisor");
  }

  LabSession student(dir.Path(), "", 20240802);
  Program& program = student.Instance();
  // Which recording the photon counter is at: the prompt first, then the decay.
  bool prompt = true;
  bool samplePictured = false;
  GuideRun run;
  student.PauseAt([&](LabMoment moment) {
    ScreenWindow& screen = Shown(program);
    switch (moment) {
      case LabMoment::PasswordAsked:
        pictures.Take(screen, "sign-in");
        break;
      case LabMoment::StockSpectra: {
        // The cursor on the absorption maximum near 359 nm, where the readouts mean most.
        auto& ms = static_cast<TFRMMS&>(screen);
        ms.PaintBox1Click(359 - 199);
        pictures.Take(screen, "stock-solution");
        break;
      }
      case LabMoment::SampleFilled:
        if (samplePictured) pictures.Take(screen, "quenched-sample");
        samplePictured = true;
        break;
      case LabMoment::CounterLoaded:
        // A tick later, as a student sees it: the display's baseline drawn.
        static_cast<TFRMTC&>(screen).Timer1Timer();
        if (prompt) pictures.Take(screen, "counter-power-on");
        break;
      case LabMoment::CounterSet:
        if (!prompt) pictures.Take(screen, "decay-settings");
        break;
      case LabMoment::Recorded:
        pictures.Take(screen, prompt ? "prompt" : "decay");
        break;
      case LabMoment::Fitted:
        pictures.Take(screen, "analysis");
        run.fitted = static_cast<TFRMDA&>(screen).Logic().State();
        break;
      case LabMoment::ExportTicked:
        pictures.Take(screen, "export");
        break;
    }
  });

  student.SignIn("ANNA", "Quench-42");
  ASSERT_FALSE(HasFailure());
  pictures.Take(Shown(program), "session-control");
  student.PrepareStock();
  // Measurement 1 without quencher, the one the guide records; measurement 2 is pictured
  // while its quencher is mixed in.
  student.PrepareSample(1, 0, 0);
  student.PrepareSample(2, 1, 4);  // "Q / 10", "100 µl"
  ASSERT_FALSE(HasFailure());

  MeasurementLog& log = run.log;
  student.Measure(1, true, GuideSettings(true), kGuideGoal, log);
  ASSERT_FALSE(HasFailure()) << "recording the prompt";
  prompt = false;
  student.Measure(1, false, GuideSettings(false), kGuideGoal, log);
  ASSERT_FALSE(HasFailure()) << "recording the decay";
  pictures.Take(Shown(program), "workflow");

  // The prompt viewed after its decay: its counts, and the settings the decay stored.
  auto& panel = static_cast<TFRMSC&>(program.Screen(kSessionControlScreen));
  panel.Button3V->click();
  auto& counter = static_cast<TFRMTC&>(program.Screen(kPhotonCounterScreen));
  ASSERT_TRUE(counter.isVisible());
  counter.Timer1Timer();
  pictures.Take(counter, "prompt-viewed");
  counter.Button4->click();  // "Return"

  student.Analyse(1, log, GuideSettings(false).channelWidth);
  ASSERT_FALSE(HasFailure()) << "analysing the decay";
  student.Export(dir.Path() / "export.txt");
  ASSERT_FALSE(HasFailure()) << "exporting";
  std::filesystem::copy_file(dir.Path() / "export.txt", g_reportCopy,
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(student.Messages().infos.empty()) << testing::PrintToString(student.Messages().infos);

  // Measurement 01 holds no quencher: its lifetime is the session's.
  run.trueLifetime = student.Record().Lifetime;
  std::ofstream figures(g_figuresPage, std::ios::binary);
  figures << FiguresPage(student.Record(), run);
  ASSERT_TRUE(figures.flush()) << "cannot write " << g_figuresPage;
  std::printf("%zu pictures in %s; the decay took %d ticks to 10,000 counts in its peak\n",
              pictures.Count(), g_pictureFolder.string().c_str(), log.decayTicks);
}

}  // namespace

void SetPictureFolder(const std::filesystem::path& folder) {
  g_pictureFolder = folder;
}

const std::filesystem::path& PictureFolder() {
  return g_pictureFolder;
}

void SetFiguresPage(const std::filesystem::path& file) {
  g_figuresPage = file;
}

const std::filesystem::path& FiguresPageFile() {
  return g_figuresPage;
}

void SetReportCopy(const std::filesystem::path& file) {
  g_reportCopy = file;
}

const std::filesystem::path& ReportCopy() {
  return g_reportCopy;
}
