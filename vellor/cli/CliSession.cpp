/*
 * Carries out the parsed commands one at a time on a single open document, as a user would by
 * clicking in the program's windows. Run picks the method for a command's kind, and that method
 * checks what it needs, calls the document and returns false on failure. Results go to the stream
 * given to the constructor, while refusals and notes go to stderr. The digitizing mode, the ink
 * rule and precise tracing are kept in the session and shape later commands, so order matters: a
 * picture comes before mode, click or auto-x.
 */
#include "vellor/cli/CliSession.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/classlib/CDocument.h"
#include "platform/common/ShortestNumberText.h"
#include "vellor/document/CAxisSettingsDlg.h"
#include "vellor/document/CMarqDoc.h"
#include "platform/classlib/CFile.h"
#include "vellor/raster/Dib.h"
#include "vellor/resources/ProgramStrings.h"

// Opening with a null path starts an empty document, so Document() has one to return before the
// first command runs.
CliSession::CliSession(std::FILE* out)
    : m_out(out), m_template(FindProgramString(IDS_DOCUMENT_STRING), [] {
        // Documents of this template are made here, which is what makes the downcast in Document()
        // valid.
        return std::unique_ptr<CDocument>(new CMarqDoc);
      }) {
  m_template.OpenDocumentFile(nullptr);
}

CliSession::~CliSession() = default;

CMarqDoc& CliSession::Document() const { return *static_cast<CMarqDoc*>(m_template.GetDocument()); }

// Always returns false, so a caller can report the reason and fail in one statement. Using stderr
// keeps the message out of the results in m_out.
bool CliSession::Refuse(const CliCommand& command, const char* why) const {
  std::fprintf(stderr, "vellor-cli: %s: %s\n", command.text.c_str(), why);
  return false;
}

// True means the command was carried out. The caller stops the current job at the first false.
bool CliSession::Run(const CliCommand& command) {
  CMarqDoc& doc = Document();
  // Both settings belong to the session, so they are handed over before each command. A document
  // that new or open has put in place gets them this way too.
  doc.SetInkRule(m_inkRule);
  doc.SetPreciseTracing(m_precise);
  switch (command.kind) {
    case CliCommand::kTrace:
      m_precise = command.precise;
      // The call at the top of Run passed on the old value, so the new one is set here as well.
      doc.SetPreciseTracing(m_precise);
      return true;
    case CliCommand::kInk:
      m_inkRule = command.curveInk ? InkRule::kCurveColour : InkRule::kAnyColour;
      doc.SetInkRule(m_inkRule);
      return true;
    case CliCommand::kWritePicture:
      return WritePicture(command);
    case CliCommand::kNew:
      // The command line never asks: unsaved changes are dropped.
      doc.SetModifiedFlag(FALSE);
      return m_template.OpenDocumentFile(nullptr) != nullptr;
    case CliCommand::kOpen:
      doc.SetModifiedFlag(FALSE);
      return m_template.OpenDocumentFile(command.path.c_str()) != nullptr;
    case CliCommand::kSave:
      return doc.DoSave(command.path.c_str(), TRUE) != FALSE;
    case CliCommand::kPicture:
      doc.m_bitmapPath = command.path.c_str();
      // On failure the mode stays as it was, since the reset below comes only after the picture
      // has opened.
      if (!doc.OpenBitmap(doc.m_bitmapPath)) return false;
      // A new picture starts the calibration over, in Manual mode.
      m_mode = CliCommand::kManual;
      return true;
    case CliCommand::kCalibrate:
      return Calibrate(command);
    case CliCommand::kLog:
      return SetLogAxis(command);
    case CliCommand::kMode:
      return SetMode(command);
    case CliCommand::kClick:
      return Click(command);
    case CliCommand::kAutoX:
      return AutoX(command);
    case CliCommand::kMask:
    case CliCommand::kUnmask:
      return EditMask(command);
    // Unlike mode and auto-x, this asks only for a picture and does not build the maps first.
    case CliCommand::kEraseGrid:
      if (!doc.HasPicture()) return Refuse(command, "no picture is loaded");
      return doc.EraseGridLines() != FALSE;
    case CliCommand::kRegion:
      return SetRegion(command);
    case CliCommand::kNewSet:
      doc.OnNewDataSet();
      return true;
    case CliCommand::kSet:
      // Sets are numbered from 1 on the command line and from 0 in the document: "set 3" selects
      // index 2.
      if (!doc.SetCurrentSet(command.setNumber - 1))
        return Refuse(command, "there is no such data set");
      return true;
    case CliCommand::kUndo:
      if (doc.m_undoCount == 0) return Refuse(command, "there is nothing to undo");
      doc.OnEditUndo();
      return true;
    case CliCommand::kExport:
      // Only the current set counts here; export-table looks at all of them.
      if (doc.GetCurrentSet()->GetSize() == 0)
        return Refuse(command, "the current data set has no points");
      doc.m_exportPath = command.path.c_str();
      return doc.ExportData(doc.m_exportPath) != FALSE;
    case CliCommand::kExportTable:
      return ExportTable(command);
    case CliCommand::kPoints:
      PrintPoints();
      return true;
    case CliCommand::kInfo:
      PrintInfo();
      return true;
    case CliCommand::kToPlot: {
      double x = 0.0;
      double y = 0.0;
      // The result depends on the calibration and log axes as they stand now, so calibrate and log
      // have to come earlier in the script.
      doc.m_calibration.PixelToPlot(command.pixels[0].x, command.pixels[0].y, x, y);
      std::fprintf(m_out, "%s\t%s\n", ShortestNumberText(x).c_str(), ShortestNumberText(y).c_str());
      return true;
    }
    case CliCommand::kToPixel: {
      const POINT p = doc.m_calibration.PlotToPixel(command.values[0], command.values[1]);
      std::fprintf(m_out, "%d\t%d\n", static_cast<int>(p.x), static_cast<int>(p.y));
      return true;
    }
    case CliCommand::kDeleteRows:
      if (!doc.DeleteRows(command.rows)) return RefuseRow(command);
      return true;
    case CliCommand::kClearSet:
      doc.ClearCurrentSet();
      return true;
    case CliCommand::kSetValue:
      if (!doc.SetPointValue(command.column, command.row, command.value)) return RefuseRow(command);
      return true;
    case CliCommand::kCopy: {
      const CString text = doc.GetCopyText();
      // The text goes out by its length and exactly as the document made it, with no line end
      // added.
      std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), m_out);
      return true;
    }
  }
  // Each case above returns, so only a kind without a case gets here. It fails without a message,
  // so a new kind needs its own case.
  return false;
}

// Shared by delete-rows and set-value. Rows count from 0, so with "has 5 rows" the last valid row
// is 4.
bool CliSession::RefuseRow(const CliCommand& command) const {
  const std::string why =
      "the current data set has " + std::to_string(Document().GetCurrentSet()->GetSize()) + " rows";
  return Refuse(command, why.c_str());
}

// The calibration fields must be filled first, because the settings dialog is then filled from the
// document and accepted back into it. The axis directions are computed last, from the accepted
// values. The result of building the maps is not looked at: calibrate succeeds without them, and
// SetMode and AutoX try again when they need the colour map.
bool CliSession::Calibrate(const CliCommand& command) {
  CMarqDoc& doc = Document();
  // The three clicks and their value dialogs ...
  AxisCalibration& c = doc.m_calibration;
  c.m_originPixel = command.pixels[0];
  c.m_originX = command.values[0];
  c.m_originY = command.values[1];
  c.m_xLimitPixel = command.pixels[1];
  c.m_xLimitValue = command.values[2];
  c.m_yLimitPixel = command.pixels[2];
  c.m_yLimitValue = command.values[3];
  // ... then Plot Axes Settings closed with OK, and the maps of the assisted modes.
  CAxisSettingsDlg dialog;
  doc.FillAxisSettings(dialog);
  doc.AcceptAxisSettings(dialog);
  c.ComputeAxisDirections();
  doc.EnsureAnalysisMaps();
  return true;
}

bool CliSession::SetLogAxis(const CliCommand& command) {
  CMarqDoc& doc = Document();
  CAxisSettingsDlg dialog;
  doc.FillAxisSettings(dialog);
  // Any letter other than 'x' selects the Y axis.
  const bool xAxis = command.axis == 'x';
  const double origin = xAxis ? dialog.m_originX : dialog.m_originY;
  const double limit = xAxis ? dialog.m_xLimitValue : dialog.m_yLimitValue;
  // An origin of 0 with a limit of 100 is refused, 1 with 100 is accepted. Written as a negated
  // test, it refuses NaN too. Switching back to linear needs no check, and a refusal comes before
  // anything is accepted into the document.
  if (command.on && !(origin > 0.0 && limit > 0.0))
    return Refuse(command, "a logarithmic axis needs both of its values greater than 0");
  (xAxis ? dialog.m_logX : dialog.m_logY) = command.on ? 1 : 0;
  doc.AcceptAxisSettings(dialog);
  doc.m_calibration.ComputeAxisDirections();
  return true;
}

bool CliSession::SetMode(const CliCommand& command) {
  CMarqDoc& doc = Document();
  if (!doc.HasPicture()) return Refuse(command, "no picture is loaded");
  // Manual needs no colour map, and a mode already in force has passed the check below.
  if (command.mode == CliCommand::kManual || command.mode == m_mode) {
    m_mode = command.mode;
    return true;
  }
  // The assisted modes need the colour map; building it may show why it cannot be made.
  if (!doc.HasColorMap() && !doc.EnsureAnalysisMaps()) return false;
  // Set only once the map is there, so a failure leaves the earlier mode in force.
  m_mode = command.mode;
  return true;
}

// The mode chosen earlier decides what a click does: auto-line traces from the pixel, the other
// two digitize one point, with or without the centroid. True means only that the click was passed
// on, not that a point was found.
bool CliSession::Click(const CliCommand& command) {
  CMarqDoc& doc = Document();
  if (!doc.HasPicture()) return Refuse(command, "no picture is loaded");
  const POINT p = command.pixels[0];
  if (m_mode == CliCommand::kAutoLine) {
    doc.TraceLine(p.x, p.y);
  } else {
    doc.DigitizePoint(p.x, p.y, m_mode == CliCommand::kCentroid ? TRUE : FALSE, nullptr);
  }
  return true;
}

// Works in any mode, since m_mode is not consulted; the picture and its colour map are enough.
bool CliSession::AutoX(const CliCommand& command) {
  CMarqDoc& doc = Document();
  if (!doc.HasPicture()) return Refuse(command, "no picture is loaded");
  // The Restrict X window builds the colour map when it opens.
  if (!doc.HasColorMap() && !doc.EnsureAnalysisMaps()) return false;
  return doc.AutoDigitizeAtX(command.values[0]) != FALSE;
}

bool CliSession::EditMask(const CliCommand& command) {
  CMarqDoc& doc = Document();
  // Only pixels of the picture can be erased: the rectangle is cut to it.
  const int64_t left = std::max<int64_t>(command.pixels[0].x, 0);
  const int64_t top = std::max<int64_t>(command.pixels[0].y, 0);
  // The right and bottom edges are exclusive: corners 2,3 and 5,4 cover x 2 to 4 in row 3, three
  // pixels. If nothing is left after the cut, the loops do not run and the command still succeeds.
  const int64_t right = std::min<int64_t>(command.pixels[1].x, doc.m_bitmapWidth);
  const int64_t bottom = std::min<int64_t>(command.pixels[1].y, doc.m_bitmapHeight);
  const bool mark = command.kind == CliCommand::kMask;
  for (int64_t x = left; x < right; ++x) {
    for (int64_t y = top; y < bottom; ++y) {
      const POINT p = {static_cast<LONG>(x), static_cast<LONG>(y)};
      if (mark) {
        doc.SetMaskPixel(p);
      } else {
        doc.ClearMaskPixel(p);
      }
    }
  }
  return true;
}

bool CliSession::SetRegion(const CliCommand& command) {
  CMarqDoc& doc = Document();
  // Starts from the document's present bounds, so switching the region off keeps them and changes
  // only the enabled flag.
  CRegionOfInterest region;
  region.m_minX = doc.m_roi.m_minX;
  region.m_maxX = doc.m_roi.m_maxX;
  region.m_minY = doc.m_roi.m_minY;
  region.m_maxY = doc.m_roi.m_maxY;
  if (command.on) {
    region.m_minX = command.values[0];
    region.m_maxX = command.values[1];
    region.m_minY = command.values[2];
    region.m_maxY = command.values[3];
  }
  region.m_enabled = command.on ? TRUE : FALSE;
  doc.SetRegionOfInterest(region);
  return true;
}

// One tab-separated line per point: set, row, pixel X and Y, value X and Y. Set numbers start at 1
// and rows at 0, as set, delete-rows and set-value expect. An empty set prints nothing but still
// uses up its number.
void CliSession::PrintPoints() const {
  const CMarqDoc& doc = Document();
  int setNumber = 0;
  for (POSITION position = doc.m_dataSets.GetHeadPosition(); position;) {
    const CDataSet* set = doc.m_dataSets.GetNextSet(position);
    ++setNumber;
    for (int i = 0; i < set->GetSize(); ++i) {
      const DataPoint& point = set->GetAt(i);
      std::fprintf(m_out, "%d\t%d\t%d\t%d\t%s\t%s\n", setNumber, i,
                   static_cast<int>(point.m_pixelX), static_cast<int>(point.m_pixelY),
                   ShortestNumberText(point.m_valueX).c_str(),
                   ShortestNumberText(point.m_valueY).c_str());
    }
  }
}

void CliSession::PrintInfo() const {
  const CMarqDoc& doc = Document();
  // These stay 0 when there is no picture or its header does not fit in the memory block.
  int bits = 0;
  int colors = 0;
  if (doc.m_dib) {
    const BYTE* dib = static_cast<const BYTE*>(::GlobalLock(doc.m_dib));
    if (DibHeaderFits(dib, ::GlobalSize(doc.m_dib))) {
      bits = DibBitCount(dib);
      colors = DibColorCount(dib);
    }
    ::GlobalUnlock(doc.m_dib);
  }
  int64_t masked = 0;
  for (MaskCursor cursor = doc.FirstMaskedPixel(); cursor; doc.NextMaskedPixel(cursor)) ++masked;
  const std::string background =
      doc.m_colorMap ? std::to_string(static_cast<int>(doc.m_colorMap->m_background)) : "none";
  std::fprintf(m_out, "width\t%d\n", static_cast<int>(doc.m_bitmapWidth));
  std::fprintf(m_out, "height\t%d\n", static_cast<int>(doc.m_bitmapHeight));
  std::fprintf(m_out, "bits\t%d\n", bits);
  std::fprintf(m_out, "colors\t%d\n", colors);
  std::fprintf(m_out, "background\t%s\n", background.c_str());
  std::fprintf(m_out, "masked\t%lld\n", static_cast<long long>(masked));
  std::fprintf(m_out, "sets\t%d\n", doc.m_dataSets.GetCount());
  // The index counts from 0; adding 1 gives the number that the set command takes.
  std::fprintf(m_out, "current\t%d\n", doc.GetCurrentSetIndex() + 1);
  std::fprintf(m_out, "modified\t%s\n", doc.IsModified() ? "yes" : "no");
}

// Writes the picture as a BMP file: a 14-byte file header built here, then the DIB as it lies in
// memory. The block stays locked while its bytes are read, and each way out after locking unlocks
// it.
bool CliSession::WritePicture(const CliCommand& command) const {
  const CMarqDoc& doc = Document();
  if (!doc.m_dib) return Refuse(command, "there is no picture");
  const BYTE* dib = static_cast<const BYTE*>(::GlobalLock(doc.m_dib));
  DibLayout layout;
  bool written = false;
  const bool described = dib && DescribeDib(dib, ::GlobalSize(doc.m_dib), layout);
  // Uncompressed, run-length and bit-field pictures have values up to BI_BITFIELDS and pass; JPEG,
  // PNG and unknown forms lie above it.
  if (described && layout.compression > BI_BITFIELDS) {
    // Rows of a form the program does not read have no size to tell how far they go.
    const std::string why = layout.compression == BI_PNG    ? "PNG-compressed"
                            : layout.compression == BI_JPEG ? "JPEG-compressed"
                                                            : "compressed in an unknown form";
    ::GlobalUnlock(doc.m_dib);
    return Refuse(command,
                  ("the picture's pixels are " + why + ", which Vellor does not read").c_str());
  }
  if (described) {
    // The bytes the picture's header describes, whatever padding the block has.
    const size_t rows = static_cast<size_t>(DibRowStride(layout.width, layout.bitCount)) *
                        static_cast<size_t>(layout.height);
    // Capped at the size of the block, so the write cannot read past its end.
    const size_t size = std::min<size_t>(layout.bitsOffset + rows, ::GlobalSize(doc.m_dib));
    BYTE header[14] = {'B', 'M'};
    // Both numbers count from the start of the file, so they include the 14 bytes. A 40-byte DIB
    // header with 320 bytes of rows gives a size of 374 and a pixel offset of 54.
    const uint32_t fileSize = static_cast<uint32_t>(size + sizeof header);
    const uint32_t bitsOffset = static_cast<uint32_t>(layout.bitsOffset + sizeof header);
    // BMP numbers are stored low byte first: 374 becomes 118, 1, 0, 0. Shifting gives that order
    // whatever the machine's own. The size goes to bytes 2 to 5 and the offset to bytes 10 to 13;
    // those between stay 0.
    for (int i = 0; i < 4; ++i) {
      header[2 + i] = static_cast<BYTE>(fileSize >> (8 * i));
      header[10 + i] = static_cast<BYTE>(bitsOffset >> (8 * i));
    }
    try {
      CFile file(command.path.c_str(), CFile::modeCreate | CFile::modeWrite);
      file.Write(header, sizeof header);
      file.Write(dib, static_cast<UINT>(size));
      file.Close();
      // Reached only after Close has returned, so an exception from opening, writing or closing
      // leaves it false and ends in the refusal below.
      written = true;
    } catch (const CException&) {
    }
  }
  ::GlobalUnlock(doc.m_dib);
  return written ? true : Refuse(command, "the file cannot be written");
}

bool CliSession::ExportTable(const CliCommand& command) {
  CMarqDoc& doc = Document();
  const TableSource source = doc.GetTableSource();
  bool anyPoint = false;
  // One point in any set is enough, so empty sets do not stop the export.
  for (const CDataSet* set : source.sets) anyPoint = anyPoint || set->GetSize() > 0;
  if (!anyPoint) return Refuse(command, "no data set has points");
  // The note is a warning only: it goes to stderr and the table is still written.
  const std::string note = RepeatedXNote(source, command.table);
  if (!note.empty())
    std::fprintf(stderr, "vellor-cli: %s: %s\n", command.text.c_str(), note.c_str());
  doc.m_tablePath = command.path.c_str();
  return doc.ExportTable(doc.m_tablePath, command.table) != FALSE;
}
