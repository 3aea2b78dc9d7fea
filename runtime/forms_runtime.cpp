#include "runtime/forms_runtime.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace forms {

// The state of one run of the program. There is one user-interface thread,
// and at most one run at a time.
class Runtime {
public:
    Runtime(const ProjectHeader& project, WindowSystem& windowSystem,
            std::pmr::memory_resource* memory);
    ~Runtime();

    int run();
    Form* createInstance(const ClassRecord& classRecord);
    void report(const RuntimeError& error);
    void endProgram(int exitStatus);

    WindowSystem& windowSystem() { return windowSystem_; }

private:
    const ProjectHeader& project_;
    WindowSystem& windowSystem_;
    std::pmr::memory_resource* memory_;
    std::vector<Form*> instances_;
    bool ended_ = false;
    int exitStatus_ = 0;
};

namespace {

Runtime* current = nullptr;

const char* operationName(FormOperation operation) {
    return operation == FormOperation::Show ? "Show" : "Hide";
}

std::string errorNumberText(int32_t number) {
    char text[48];
    if (number < 0) {
        std::snprintf(text, sizeof text, "%d (%08X)", number, unsigned(number));
    } else {
        std::snprintf(text, sizeof text, "%d", number);
    }
    return text;
}

}  // namespace

Runtime::Runtime(const ProjectHeader& project, WindowSystem& windowSystem,
                 std::pmr::memory_resource* memory)
    : project_(project), windowSystem_(windowSystem), memory_(memory) {
    instances_.reserve(project.forms.size());
    for (const ClassRecord* form : project.forms) *form->reference = nullptr;
    current = this;
}

Runtime::~Runtime() {
    for (Form* form : instances_) {
        form->~Form();
        memory_->deallocate(form, sizeof(Form), alignof(Form));
    }
    for (const ClassRecord* form : project_.forms) *form->reference = nullptr;
    current = nullptr;
}

int Runtime::run() {
    try {
        const ClassRecord& startup = *project_.startupForm;
        vbaNew2(startup, startup.reference);
        Form* form = *startup.reference;
        const HResult hr = form->Show();
        if (failed(hr)) vbaHresultCheckObj(hr, form, startup.interfaceId, FormOperation::Show);
    } catch (const RuntimeError& error) {
        report(error);
    }
    // A run that failed at its start has already ended: no loop to run.
    if (ended_) return exitStatus_;
    return windowSystem_.runMessageLoop();
}

Form* Runtime::createInstance(const ClassRecord& classRecord) {
    void* place = nullptr;
    try {
        place = memory_->allocate(sizeof(Form), alignof(Form));
    } catch (const std::bad_alloc&) {
        throw RuntimeError{7, "Out of memory"};
    }
    Form* form = new (place) Form(classRecord);
    instances_.push_back(form);  // never reallocates: reserved for every screen
    return form;
}

void Runtime::report(const RuntimeError& error) {
    windowSystem_.reportRuntimeError(
        project_.title, "Run-time error '" + errorNumberText(error.number) + "':\n\n" + error.description);
    endProgram(kRuntimeErrorExitStatus);
}

// The program ends with every screen unloaded, hidden ones included, so that
// no process is left running without a window.
void Runtime::endProgram(int exitStatus) {
    if (ended_) return;
    ended_ = true;
    exitStatus_ = exitStatus;
    for (Form* form : instances_) form->unload();
    windowSystem_.quit(exitStatus);
}

Form::~Form() = default;

// A window system that runs out of memory while building the window raises
// the same run-time error as a refused instance.
HResult Form::load() {
    try {
        window_ = current->windowSystem().buildWindow(*classRecord_.description, *this);
    } catch (const std::bad_alloc&) {
        throw RuntimeError{7, "Out of memory"};
    }
    return window_ ? kOk : kUnspecifiedFailure;
}

void Form::unload() {
    window_.reset();
    state_ = FormState::Closed;
}

HResult Form::Show() {
    if (!window_) {
        const HResult hr = load();
        if (failed(hr)) return hr;
    }
    if (!window_->show()) return kUnspecifiedFailure;
    state_ = FormState::Shown;
    return kOk;
}

HResult Form::Hide() {
    if (!window_) return kOk;  // never shown: nothing on display to hide
    if (!window_->hide()) return kUnspecifiedFailure;
    state_ = FormState::Hidden;
    return kOk;
}

void Form::buttonClicked(std::size_t controlIndex) {
    const ControlDescription& control = classRecord_.description->controls.at(controlIndex);
    for (const ClickBinding& binding : classRecord_.clicks) {
        if (std::strcmp(binding.control, control.name) != 0) continue;
        try {
            binding.handler(*this);
        } catch (const RuntimeError& error) {
            current->report(error);
        }
        return;
    }
}

// Closing any screen ends the program.
void Form::closeRequested() {
    unload();
    current->endProgram(0);
}

int startProgram(const ProjectHeader& project, WindowSystem& windowSystem,
                 std::pmr::memory_resource* memory) {
    Runtime runtime(project, windowSystem, memory);
    return runtime.run();
}

void vbaNew2(const ClassRecord& classRecord, Form** reference) {
    *reference = current->createInstance(classRecord);
}

void vbaHresultCheckObj(HResult hr, Form* form, const Guid& /*interfaceId*/, FormOperation operation) {
    throw RuntimeError{hr, std::string("Method '") + operationName(operation) + "' of object '" +
                               form->name() + "' failed"};
}

}  // namespace forms
