// The learning platform of the browser test: scorm-again's SCORM 1.2 runtime as
// window.API, with the learner the query names, every call the course makes recorded in
// window.calls (name, arguments, result, the error code right after it, the moment on
// the page's clock and on the wall clock), and the course in the page's frame or, on
// the button, in a pop-up.
//
//   host.html?course=<address>&learner=<Family, Given>[&popup]
const params = new URLSearchParams(location.search);
const api = new Scorm12API({ logLevel: 5, autocommit: false });
api.loadFromJSON({ core: { student_id: '1234', student_name: params.get('learner') ?? '' } });
window.calls = [];
const lastError = api.LMSGetLastError.bind(api);
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit',
                    'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic']) {
  const call = api[name].bind(api);
  api[name] = (...args) => {
    const result = call(...args);
    window.calls.push({ name, args, result, error: String(lastError()), at: performance.now(), wall: Date.now() });
    return result;
  };
}
window.API = api;
window.startedAt = performance.now();
addEventListener('DOMContentLoaded', () => {
  const course = params.get('course');
  if (params.has('popup')) {
    document.getElementById('open').addEventListener('click', () => { window.course = open(course, 'course'); });
  } else {
    document.getElementById('course').src = course;
  }
});
