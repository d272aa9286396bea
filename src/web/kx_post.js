// Whether an operation that asked a question waits for its answer: while it does, no other
// call may enter the module.
Module['busy'] = function() {
  return Asyncify.currData !== null && Asyncify.currData !== undefined;
};

// core.enums: each enum's enumerators by name, frozen, once the bindings are registered.
addOnPostRun(function() {
  Module['enums'] = Object.freeze(Module['EnumsObject']());
});
