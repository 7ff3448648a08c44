// The signal plan of a cycle: each direction's state along the cycle, to scale, from the
// detailed step list (main steps last their phase's time in the cycle).
function CycleSteps(cycle) {
  var steps = [], start = 0;
  WorkStepList.forEach(function (s) {
    var d = s.Duration;
    if (s.Phase > 0) {
      var p = WorkPhaseList.filter(function (q) { return q.Number === s.Phase; })[0];
      if (p && p.Cycles[cycle] !== undefined) d = p.Cycles[cycle];
    }
    if (d > 0) steps.push({start: start, length: d, step: s});
    start += d;
  });
  return {steps: steps, length: start};
}

function SignalPlan(cycle) {
  var plan = CycleSteps(cycle), len = plan.length || 1;
  var wrap = El('div', {class: 'signal-plan', 'data-cycle-length': plan.length});
  wrap.appendChild(El('p', {}, ['Длительность цикла: ' + plan.length + ' с']));
  var t = El('table', {class: 'plan'});
  var axis = El('div', {class: 'axis'});
  for (var x = 0; x <= plan.length; x += 10)
    axis.appendChild(El('span', {style: 'left:' + (100 * x / len) + '%'}, [x]));
  t.appendChild(El('tr', {}, [El('th', {}, ['Напр.']), El('td', {class: 'bar'}, [axis])]));
  AllTrends().forEach(function (e, k) {
    var row = El('div', {class: 'bar-row'});
    plan.steps.forEach(function (p) {
      var st = p.step.TProms[k] & 15;
      row.appendChild(El('div', {class: 'seg s' + st, title: StateNames[st] + ', ' + p.length + ' с',
        style: 'left:' + (100 * p.start / len) + '%;width:' + (100 * p.length / len) + '%'}));
    });
    t.appendChild(El('tr', {class: 'plan-row'}, [El('th', {}, [TrendLabel(k)]),
      El('td', {class: 'bar'}, [row])]));
  });
  wrap.appendChild(t);
  var legend = El('p', {class: 'legend'});
  [0, 2, 3, 5, 7].forEach(function (s) {
    legend.appendChild(El('span', {class: 's' + s}));
    legend.appendChild(document.createTextNode(StateNames[s]));
  });
  wrap.appendChild(legend);
  return wrap;
}
