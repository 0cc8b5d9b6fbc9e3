/*
 * Watches a set of input tasks and completes one output task from them. Start settles what it can
 * from inputs already complete, then hangs a node on each running input and one on the token.
 * Their callbacks, OnInput and OnCancel, lead to End, which unhooks the nodes, completes the
 * output and deletes the object, so no member may be touched once End has been called.
 */
#include "platform/async/WhenAll.h"

namespace Platform::Detail {

Combinator::Combinator(Mode mode, std::vector<RefPtr<TaskCoreBase>> inputs, CancellationToken token, TaskCoreBase* out) noexcept
    : _mode(mode), _inputs(std::move(inputs)), _token(std::move(token)), _out(out) {}

void Combinator::Start() noexcept {
    if (_token.IsCancellationRequested()) {
        End(0, true);
        return;
    }
    _remaining = _inputs.size();
    // Already complete inputs decide first, in index order.
    for (std::size_t i = 0; i < _inputs.size(); ++i) {
        if (_inputs[i]->IsCompleted()) {
            // Counted before Decides is asked: in All mode, three inputs of which two have
            // succeeded leave 1 to wait for.
            --_remaining;
            if (Decides(i)) {
                End(i, false);
                return;
            }
        }
    }
    if (_remaining == 0) {
        End(0, false);
        return;
    }
    _nodes = std::make_unique<InputNode[]>(_inputs.size());
    for (std::size_t i = 0; i < _inputs.size(); ++i) {
        if (!_inputs[i]->IsCompleted()) {
            InputNode& node = _nodes[i];
            node.owner = this;
            node.index = i;
            node.invoke = &OnInput;
            _inputs[i]->AddWaiter(&node);
        }
    }
    if (_token.CanBeCanceled()) {
        _cancel.onCancel = &OnCancel;
        _cancel.context = this;
        _token.State()->Link(&_cancel);
    }
    _out->SetInputs(this);
}

void Combinator::BindInputs(const CancellationToken& token) noexcept {
    // Binding may end an input at once, and with it this combinator: nothing of it is used after.
    std::vector<RefPtr<TaskCoreBase>> inputs = _inputs;
    for (const RefPtr<TaskCoreBase>& input : inputs) {
        if (!input->IsCompleted()) {
            PromiseBase::BindChild(input.Get(), token);
        }
    }
}

// A failed or cancelled input ends either mode, a succeeded one only Any; in All mode successes
// end it through _remaining reaching 0.
bool Combinator::Decides(std::size_t index) noexcept {
    const TaskStatus status = _inputs[index]->Status();
    if (status == TaskStatus::Faulted || status == TaskStatus::Canceled) {
        return true;
    }
    return _mode == Mode::Any;
}

void Combinator::End(std::size_t index, bool canceledByToken) noexcept {
    // Detach from everything and delete first; the output completes last, from a local reference,
    // so waiters resumed by it never see this half-alive.
    RefPtr<TaskCoreBase> out = std::move(_out);
    out->SetInputs(nullptr);
    // Holds its own reference, since delete this drops _inputs while the decider's error is still
    // to be read.
    RefPtr<TaskCoreBase> decider;
    if (!canceledByToken && index < _inputs.size()) {
        decider = _inputs[index];
    }
    _cancel.Unlink();
    // Null when End is called from Start before the nodes are allocated.
    if (_nodes) {
        for (std::size_t i = 0; i < _inputs.size(); ++i) {
            _nodes[i].Unlink();
        }
    }
    if (canceledByToken) {
        delete this;
        out->TrySetCanceled();
        return;
    }
    // With no inputs, index 0 is out of range, so there is no decider and the result is success.
    const TaskStatus status = decider ? decider->Status() : TaskStatus::Succeeded;
    if (status == TaskStatus::Faulted) {
        decider->MarkObserved();
        delete this;
        out->TrySetException(decider->Error());
    } else if (status == TaskStatus::Canceled) {
        delete this;
        out->TrySetCanceled(decider->Error());
    } else {
        // Comes before the delete because Succeed is a virtual call and may read the results
        // through Inputs().
        Succeed(out.Get(), index);
        delete this;
    }
}

void Combinator::OnInput(Continuation* continuation) noexcept {
    auto* node = static_cast<InputNode*>(continuation);
    Combinator* self = node->owner;
    --self->_remaining;
    if (self->Decides(node->index)) {
        self->End(node->index, false);
    } else if (self->_remaining == 0) {
        self->End(node->index, false);
    }
}

void Combinator::OnCancel(CancelNode* node) noexcept { static_cast<Combinator*>(node->context)->End(0, true); }

} // namespace Platform::Detail
