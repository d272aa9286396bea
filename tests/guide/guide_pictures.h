#pragma once

#include <filesystem>

// The folder the pictures are written to: the guide's images folder.
void SetPictureFolder(const std::filesystem::path& folder);
const std::filesystem::path& PictureFolder();

// The Markdown page of the figures measured on the way (guide_figures.h).
void SetFiguresPage(const std::filesystem::path& file);
const std::filesystem::path& FiguresPageFile();

// Where the report the session exports is kept, for the check of the guide's Python.
void SetReportCopy(const std::filesystem::path& file);
const std::filesystem::path& ReportCopy();
