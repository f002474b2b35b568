#pragma once
// The choices of Export Table are a setting of the program: the settings store keeps them,
// as the words of vellor-cli's export-table, from one run to the next.
class CFrameWnd;
class CWinApp;

constexpr char kTableSection[] = "Settings";
constexpr char kTableEntry[] = "ExportTable";

// Gives the frame's document the stored choices, and has every confirmed choice stored.
void ApplyStoredTableOptions(CWinApp& app, CFrameWnd* frame);
