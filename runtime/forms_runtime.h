#pragma once
// Our forms run time: the start with the start-up screen, screen instances
// created on first use, Show and Hide with result codes, the run-time error
// report and the end of the program.
#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "runtime/screen_description.h"
#include "runtime/window_system.h"

namespace forms {

// Result codes of the form operations: negative is a failure.
using HResult = int32_t;
constexpr HResult kOk = 0;
constexpr HResult kUnspecifiedFailure = int32_t(0x80004005u);
inline bool failed(HResult hr) { return hr < 0; }

using Guid = std::array<uint8_t, 16>;

class Form;
using ClickHandler = void (*)(Form& me);

// The program's code bound to the Click of one of a screen's controls.
struct ClickBinding {
    const char* control = nullptr;  // the control's name in the description
    ClickHandler handler = nullptr;
};

// What the run time is handed for each screen: its description, its
// program-wide reference, its interface identifier and the handlers bound to
// its controls' Click.
struct ClassRecord {
    const ScreenDescription* description = nullptr;
    Form** reference = nullptr;
    Guid interfaceId{};
    std::vector<ClickBinding> clicks;
};

// What the run time is handed for the program: one user-interface thread, no
// start-up routine.
struct ProjectHeader {
    const char* title = nullptr;  // title of the run-time error report
    const ClassRecord* startupForm = nullptr;
    std::vector<const ClassRecord*> forms;
};

enum class FormState { Created, Shown, Hidden, Closed };

// "Show" and "Hide", for reports of a failed operation.
enum class FormOperation { Show, Hide };

// One screen instance. Its window is built on the first Show and kept, shown
// or hidden, until the screen is unloaded.
class Form final : private WindowEvents {
public:
    explicit Form(const ClassRecord& classRecord) : classRecord_(classRecord) {}
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Both optional arguments, the mode and the owner, are always left out:
    // the screen is shown modeless and without an owner.
    HResult Show();
    HResult Hide();

    FormState state() const { return state_; }
    const ClassRecord& classRecord() const { return classRecord_; }
    const char* name() const { return classRecord_.description->name; }

private:
    friend class Runtime;

    void buttonClicked(std::size_t controlIndex) override;
    void closeRequested() override;
    HResult load();
    void unload();

    const ClassRecord& classRecord_;
    FormState state_ = FormState::Created;
    std::unique_ptr<ScreenWindow> window_;
};

// A run-time error on its way to the report; raised by the run time's own
// operations, never caught by the program.
struct RuntimeError {
    int32_t number = 0;
    std::string description;
};

// Starts the program: creates and shows the start-up screen, runs the message
// loop, and returns the exit status once the program ends (0 after the user
// closed a screen, non-zero after a run-time error). Instances are allocated
// from `memory`; a refusal there is the run-time error "Out of memory".
int startProgram(const ProjectHeader& project, WindowSystem& windowSystem,
                 std::pmr::memory_resource* memory = std::pmr::new_delete_resource());

// Creates the instance of a screen and stores it in its reference. Raises
// "Out of memory" when the instance can't be allocated.
void vbaNew2(const ClassRecord& classRecord, Form** reference);

// Raises the run-time error for a failed Show or Hide of `form`; never returns.
[[noreturn]] void vbaHresultCheckObj(HResult hr, Form* form, const Guid& interfaceId,
                                     FormOperation operation);

// The exit status after a run-time error.
constexpr int kRuntimeErrorExitStatus = 1;

}  // namespace forms
