"""Test cases whose failures carry the notes their tests made on the way."""

import unittest


class NotesOnFailure(unittest.TestCase):
    """A test case whose failures carry the notes its test made on the way, such as the seed
    each of its games was started with: a failure can then be played again as it happened."""

    def note(self, text):
        self._failure_notes.append(text)

    def run(self, result=None):
        self._failure_notes = []
        if result is None:
            return super().run()
        return super().run(_AnnotatingResult(result, self._failure_notes))


class _AnnotatingResult:
    """Passes everything on to the runner's result, adding the test's notes to each error."""

    def __init__(self, result, notes):
        self._result, self._notes = result, notes

    def __getattr__(self, name):
        return getattr(self._result, name)

    def _annotated(self, err):
        if err is not None and self._notes:
            err[1].add_note("\n".join(self._notes))
        return err

    def addError(self, test, err):
        self._result.addError(test, self._annotated(err))

    def addFailure(self, test, err):
        self._result.addFailure(test, self._annotated(err))

    def addSubTest(self, test, subtest, err):
        self._result.addSubTest(test, subtest, self._annotated(err))
