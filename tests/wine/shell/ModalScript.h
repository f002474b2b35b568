#pragma once
// Drives the modal windows a test opens: a thread timer keeps running inside the dialog's and
// the message box's own loops and takes one step whenever the window the step waits for is
// there. Message boxes that appear are answered with OK and their texts recorded.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ModalScript {
 public:
  // A step gets the topmost dialog window of this thread (not a message box) and answers
  // whether it is done; a step that is not done runs again at the next tick.
  using Step = std::function<bool(HWND dialog)>;

  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  void Add(Step step) { m_steps.push_back(std::move(step)); }
  // Looks at each message box before it is answered.
  void OnMessageBox(std::function<void(HWND box)> inspect) { m_inspectBox = std::move(inspect); }
  const std::vector<std::string>& MessageBoxTexts() const { return m_boxTexts; }
  const std::vector<std::string>& MessageBoxCaptions() const { return m_boxCaptions; }
  bool Finished() const { return m_next >= m_steps.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void OnTick();
  bool AnswerMessageBox();

  UINT_PTR m_timer = 0;
  std::vector<Step> m_steps;
  std::function<void(HWND box)> m_inspectBox;
  size_t m_next = 0;
  std::vector<std::string> m_boxTexts;
  std::vector<std::string> m_boxCaptions;
  bool m_inTick = false;
};

// Types text into a field as the user would: the field reports the change.
void TypeInto(HWND dialog, int id, const char* text);
void Click(HWND dialog, int id);
std::string ItemText(HWND dialog, int id);
