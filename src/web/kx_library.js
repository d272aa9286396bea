// The module's import written in JavaScript: the question that waits for the browser's
// dialog.
mergeInto(LibraryManager.library, {
  // Asks services.askYesNo(text, defaultAnswer). A boolean answer goes straight back; a
  // Promise puts the core's call stack aside (ASYNCIFY) until it settles, and the operation
  // that asked resumes with the answer (a rejected promise answers No).
  kx_ask_yes_no__deps: ['$Emval', '$Asyncify'],
  kx_ask_yes_no__sig: 'iiii',
  kx_ask_yes_no: function(services, text, defaultAnswer) {
    return Asyncify.handleSleep(function(wakeUp) {
      var answer = Emval.toValue(services)['askYesNo'](UTF8ToString(text), defaultAnswer);
      if (answer && typeof answer.then === 'function') {
        answer.then(function(yes) { wakeUp(yes ? 1 : 0); }, function() { wakeUp(0); });
      } else {
        wakeUp(answer ? 1 : 0);
      }
    });
  },
});
